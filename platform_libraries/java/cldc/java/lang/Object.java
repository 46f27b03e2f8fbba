package java.lang;

public class Object {
    public Object() { }
    public final native void wait(long a0) throws java.lang.InterruptedException;
    public final native void notifyAll();
    public final native void notify();
    public native int hashCode();
    public final native java.lang.Class getClass();
    public final void wait() throws java.lang.InterruptedException { }
    public final void wait(long a0, int a1) throws java.lang.InterruptedException { }
    public java.lang.String toString() { return null; }
    public boolean equals(java.lang.Object a0) { return false; }
}
