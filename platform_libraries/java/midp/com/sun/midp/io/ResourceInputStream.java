// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io;

public class ResourceInputStream extends java.io.InputStream {
    private java.lang.Object fileDecoder;
    public ResourceInputStream(java.lang.String p0) throws java.io.IOException {
    }
    public int read() throws java.io.IOException {
        return 0;
    }
    public void close() throws java.io.IOException {
    }
}
