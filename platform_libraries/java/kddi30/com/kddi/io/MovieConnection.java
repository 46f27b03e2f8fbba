// KDDI Phase 3 library stub
package com.kddi.io;

public interface MovieConnection extends com.kddi.io.CameraConnection {
    public abstract int getTime();
    public abstract int setTime(int p0);
}
