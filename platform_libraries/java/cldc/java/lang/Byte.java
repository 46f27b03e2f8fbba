package java.lang;

public final class Byte extends java.lang.Object {
    public static final byte MIN_VALUE = -128;
    public static final byte MAX_VALUE = 127;
    private byte value;
    public Byte(byte a0) { }
    public static byte parseByte(java.lang.String a0) throws java.lang.NumberFormatException { return 0; }
    public static byte parseByte(java.lang.String a0, int a1) throws java.lang.NumberFormatException { return 0; }
    public byte byteValue() { return 0; }
    public java.lang.String toString() { return null; }
    public int hashCode() { return 0; }
    public boolean equals(java.lang.Object a0) { return false; }
}
