package java.util;

class HashtableEnumerator extends java.lang.Object implements java.util.Enumeration {
    boolean keys;
    int index;
    java.util.HashtableEntry[] table;
    java.util.HashtableEntry entry;
    HashtableEnumerator(java.util.HashtableEntry[] a0, boolean a1) { }
    public boolean hasMoreElements() { return false; }
    public java.lang.Object nextElement() { return null; }
}
