package java.lang;

public final class Long extends java.lang.Object {
    public static final long MIN_VALUE = -9223372036854775808L;
    public static final long MAX_VALUE = 9223372036854775807L;
    private long value;
    public Long(long a0) { }
    public static java.lang.String toString(long a0, int a1) { return null; }
    public static java.lang.String toString(long a0) { return null; }
    public static long parseLong(java.lang.String a0, int a1) throws java.lang.NumberFormatException { return 0; }
    public static long parseLong(java.lang.String a0) throws java.lang.NumberFormatException { return 0; }
    public long longValue() { return 0; }
    public java.lang.String toString() { return null; }
    public int hashCode() { return 0; }
    public boolean equals(java.lang.Object a0) { return false; }
}
