package java.lang;

public final class Boolean extends java.lang.Object {
    private boolean value;
    public Boolean(boolean a0) { }
    public boolean booleanValue() { return false; }
    public java.lang.String toString() { return null; }
    public int hashCode() { return 0; }
    public boolean equals(java.lang.Object a0) { return false; }
}
