package javax.microedition.io;

abstract class DatagramImpl extends java.lang.Object implements javax.microedition.io.Datagram {
    DatagramImpl() { }
    public abstract java.lang.String getAddress();
    public abstract byte[] getData();
    public abstract int getLength();
    public abstract int getOffset();
    public abstract void setAddress(java.lang.String a0) throws java.io.IOException;
    public abstract void setAddress(javax.microedition.io.Datagram a0);
    public abstract void setLength(int a0);
    public abstract void setData(byte[] a0, int a1, int a2);
    public abstract void reset();
    public abstract void readFully(byte[] a0) throws java.io.IOException;
    public abstract void readFully(byte[] a0, int a1, int a2) throws java.io.IOException;
    public abstract int skipBytes(int a0) throws java.io.IOException;
    public abstract boolean readBoolean() throws java.io.IOException;
    public abstract byte readByte() throws java.io.IOException;
    public abstract int readUnsignedByte() throws java.io.IOException;
    public abstract short readShort() throws java.io.IOException;
    public abstract int readUnsignedShort() throws java.io.IOException;
    public abstract char readChar() throws java.io.IOException;
    public abstract int readInt() throws java.io.IOException;
    public abstract long readLong() throws java.io.IOException;
    public abstract java.lang.String readUTF() throws java.io.IOException;
    public abstract void write(int a0) throws java.io.IOException;
    public abstract void write(byte[] a0) throws java.io.IOException;
    public abstract void write(byte[] a0, int a1, int a2) throws java.io.IOException;
    public abstract void writeBoolean(boolean a0) throws java.io.IOException;
    public abstract void writeByte(int a0) throws java.io.IOException;
    public abstract void writeShort(int a0) throws java.io.IOException;
    public abstract void writeChar(int a0) throws java.io.IOException;
    public abstract void writeInt(int a0) throws java.io.IOException;
    public abstract void writeLong(long a0) throws java.io.IOException;
    public abstract void writeChars(java.lang.String a0) throws java.io.IOException;
    public abstract void writeUTF(java.lang.String a0) throws java.io.IOException;
}
