// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.io.j2me.http;

public class Protocol extends com.sun.midp.io.ConnectionBaseAdapter implements javax.microedition.io.HttpConnection {
    protected com.sun.midp.io.HttpUrl url;
    protected java.lang.String method;
    protected com.sun.midp.io.Properties reqProperties;
    protected javax.microedition.io.StreamConnection streamConnection;
    public Protocol() {
    }
    protected void connect(java.lang.String p0, int p1, boolean p2) throws java.io.IOException {
    }
    protected int readBytes(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    protected int writeBytes(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    protected void closeInputStream() throws java.io.IOException {
    }
    protected void closeOutputStream() throws java.io.IOException {
    }
    protected void disconnect() throws java.io.IOException {
    }
    protected javax.microedition.io.StreamConnection connect() throws java.io.IOException {
        return null;
    }
    public java.lang.String getURL() {
        return null;
    }
    public java.lang.String getProtocol() {
        return null;
    }
    public java.lang.String getHost() {
        return null;
    }
    public java.lang.String getFile() {
        return null;
    }
    public java.lang.String getRef() {
        return null;
    }
    public java.lang.String getQuery() {
        return null;
    }
    public int getPort() {
        return 0;
    }
    public java.lang.String getRequestMethod() {
        return null;
    }
    public void setRequestMethod(java.lang.String p0) throws java.io.IOException {
    }
    public java.lang.String getRequestProperty(java.lang.String p0) {
        return null;
    }
    public void setRequestProperty(java.lang.String p0, java.lang.String p1) throws java.io.IOException {
    }
    public int getResponseCode() throws java.io.IOException {
        return 0;
    }
    public java.lang.String getResponseMessage() throws java.io.IOException {
        return null;
    }
    public long getExpiration() throws java.io.IOException {
        return 0L;
    }
    public long getDate() throws java.io.IOException {
        return 0L;
    }
    public long getLastModified() throws java.io.IOException {
        return 0L;
    }
    public java.lang.String getHeaderField(java.lang.String p0) throws java.io.IOException {
        return null;
    }
    public int getHeaderFieldInt(java.lang.String p0, int p1) throws java.io.IOException {
        return 0;
    }
    public long getHeaderFieldDate(java.lang.String p0, long p1) throws java.io.IOException {
        return 0L;
    }
    public java.lang.String getHeaderField(int p0) throws java.io.IOException {
        return null;
    }
    public java.lang.String getHeaderFieldKey(int p0) throws java.io.IOException {
        return null;
    }
    public java.lang.String getType() {
        return null;
    }
    public java.lang.String getEncoding() {
        return null;
    }
    public long getLength() {
        return 0L;
    }
}
