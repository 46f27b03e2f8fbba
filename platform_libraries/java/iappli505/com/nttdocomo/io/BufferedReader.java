package com.nttdocomo.io;

public class BufferedReader extends java.io.Reader {
    public BufferedReader(java.io.Reader a0) { }
    public BufferedReader(java.io.Reader a0, int a1) { }
    public int read() throws java.io.IOException { return 0; }
    public int read(char[] a0, int a1, int a2) throws java.io.IOException { return 0; }
    public java.lang.String readLine() throws java.io.IOException { return null; }
    public long skip(long a0) throws java.io.IOException { return 0; }
    public boolean ready() throws java.io.IOException { return false; }
    public boolean markSupported() { return false; }
    public void mark(int a0) throws java.io.IOException { }
    public void reset() throws java.io.IOException { }
    public void close() throws java.io.IOException { }
}
