// KDDI Phase 3 library stub
package com.kddi.io;

public interface BrowserConnection extends javax.microedition.io.Connection {
}
