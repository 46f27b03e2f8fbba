// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io;

public class HttpUrl {
    public java.lang.String scheme;
    public java.lang.String authority;
    public java.lang.String path;
    public java.lang.String query;
    public java.lang.String fragment;
    public java.lang.String host;
    public int port;
    public HttpUrl(java.lang.String p0) {
    }
    public HttpUrl(java.lang.String p0, java.lang.String p1) {
    }
    public void addBaseUrl(java.lang.String p0) {
    }
    public java.lang.String toString() {
        return null;
    }
}
