// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.publickeystore;

public class OutputStorage extends com.sun.midp.publickeystore.Storage {
    private java.io.DataOutputStream out;
    public OutputStorage(java.io.OutputStream p0) throws java.io.IOException {
    }
    public void writeValue(byte p0, java.lang.String p1) throws java.io.IOException {
    }
    public void writeValue(byte p0, byte[] p1) throws java.io.IOException {
    }
    public void writeValue(byte p0, long p1) throws java.io.IOException {
    }
    public void writeValue(byte p0, boolean p1) throws java.io.IOException {
    }
}
