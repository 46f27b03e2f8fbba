package java.lang;

public final class Short extends java.lang.Object {
    public static final short MIN_VALUE = -32768;
    public static final short MAX_VALUE = 32767;
    private short value;
    public Short(short a0) { }
    public static short parseShort(java.lang.String a0) throws java.lang.NumberFormatException { return 0; }
    public static short parseShort(java.lang.String a0, int a1) throws java.lang.NumberFormatException { return 0; }
    public short shortValue() { return 0; }
    public java.lang.String toString() { return null; }
    public int hashCode() { return 0; }
    public boolean equals(java.lang.Object a0) { return false; }
}
