package com.sun.cldc.io;

public class ConsoleOutputStream extends java.io.OutputStream {
    public ConsoleOutputStream() { }
    public synchronized void write(int a0) throws java.io.IOException { }
    private static native void putchar(char a0);
}
