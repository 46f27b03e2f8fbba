// KDDI Phase 3 library stub
package com.kddi.io;

public interface PhotoConnection extends com.kddi.io.CameraConnection {
}
