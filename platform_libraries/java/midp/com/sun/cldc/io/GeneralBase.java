// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.cldc.io;

public class GeneralBase implements java.io.DataInput, java.io.DataOutput {
    public GeneralBase() {
    }
    public int read() throws java.io.IOException {
        return 0;
    }
    public int read(byte[] p0) throws java.io.IOException {
        return 0;
    }
    public int read(byte[] p0, int p1, int p2) throws java.io.IOException {
        return 0;
    }
    public long skip(long p0) throws java.io.IOException {
        return 0L;
    }
    public int available() throws java.io.IOException {
        return 0;
    }
    public void close() throws java.io.IOException {
    }
    public void flush() throws java.io.IOException {
    }
    public void readFully(byte[] p0) throws java.io.IOException {
    }
    public void readFully(byte[] p0, int p1, int p2) throws java.io.IOException {
    }
    public int skipBytes(int p0) throws java.io.IOException {
        return 0;
    }
    public boolean readBoolean() throws java.io.IOException {
        return false;
    }
    public byte readByte() throws java.io.IOException {
        return 0;
    }
    public int readUnsignedByte() throws java.io.IOException {
        return 0;
    }
    public short readShort() throws java.io.IOException {
        return 0;
    }
    public int readUnsignedShort() throws java.io.IOException {
        return 0;
    }
    public char readChar() throws java.io.IOException {
        return 0;
    }
    public int readInt() throws java.io.IOException {
        return 0;
    }
    public long readLong() throws java.io.IOException {
        return 0L;
    }
    public java.lang.String readUTF() throws java.io.IOException {
        return null;
    }
    public void write(int p0) throws java.io.IOException {
    }
    public void write(byte[] p0) throws java.io.IOException {
    }
    public void write(byte[] p0, int p1, int p2) throws java.io.IOException {
    }
    public void writeBoolean(boolean p0) throws java.io.IOException {
    }
    public void writeByte(int p0) throws java.io.IOException {
    }
    public void writeShort(int p0) throws java.io.IOException {
    }
    public void writeChar(int p0) throws java.io.IOException {
    }
    public void writeInt(int p0) throws java.io.IOException {
    }
    public void writeLong(long p0) throws java.io.IOException {
    }
    public void writeChars(java.lang.String p0) throws java.io.IOException {
    }
    public void writeUTF(java.lang.String p0) throws java.io.IOException {
    }
}
