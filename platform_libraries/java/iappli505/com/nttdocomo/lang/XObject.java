package com.nttdocomo.lang;

public abstract class XObject extends java.lang.Object {
    XObject() { }
    public final boolean equals(java.lang.Object a0) { return false; }
    public final int hashCode() { return 0; }
    public final java.lang.String toString() { return null; }
}
