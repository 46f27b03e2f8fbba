// KDDI Phase 3 library stub
package com.kddi.io;

public interface PhoneConnection extends javax.microedition.io.Connection {
}
