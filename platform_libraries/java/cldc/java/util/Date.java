package java.util;

public class Date extends java.lang.Object {
    private long millis;
    public Date() { }
    public Date(long a0) { }
    public long getTime() { return 0; }
    public void setTime(long a0) { }
    public boolean equals(java.lang.Object a0) { return false; }
    public int hashCode() { return 0; }
}
