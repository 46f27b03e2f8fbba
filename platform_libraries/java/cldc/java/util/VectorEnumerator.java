package java.util;

final class VectorEnumerator extends java.lang.Object implements java.util.Enumeration {
    java.util.Vector vector;
    int count;
    VectorEnumerator(java.util.Vector a0) { }
    public boolean hasMoreElements() { return false; }
    public java.lang.Object nextElement() { return null; }
}
