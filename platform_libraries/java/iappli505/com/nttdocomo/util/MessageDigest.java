package com.nttdocomo.util;

public class MessageDigest extends java.lang.Object {
    MessageDigest() { }
    public static com.nttdocomo.util.MessageDigest getInstance(java.lang.String a0) { return null; }
    public void update(byte a0) { }
    public void update(byte[] a0, int a1, int a2) { }
    public void update(byte[] a0) { }
    public byte[] digest() { return null; }
    public int digest(byte[] a0, int a1, int a2) { return 0; }
    public byte[] digest(byte[] a0) { return null; }
    public void reset() { }
    public java.lang.String toString() { return null; }
    public final int getDigestLength() { return 0; }
    public final java.lang.String getAlgorithm() { return null; }
    public static boolean isEqual(byte[] a0, byte[] a1) { return false; }
}
