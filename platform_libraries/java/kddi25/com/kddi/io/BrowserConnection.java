// KDDI Phase 2.5 library stub
package com.kddi.io;

public interface BrowserConnection extends javax.microedition.io.Connection {
}
