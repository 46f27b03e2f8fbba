package java.util;

public interface Enumeration {
    public abstract boolean hasMoreElements();
    public abstract java.lang.Object nextElement();
}
