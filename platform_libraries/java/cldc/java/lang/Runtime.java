package java.lang;

public class Runtime extends java.lang.Object {
    private static java.lang.Runtime currentRuntime;
    static {
        new java.lang.Object();
    }
    private Runtime() { }
    public static java.lang.Runtime getRuntime() { return null; }
    public void exit(int a0) { }
    public native long freeMemory();
    public native long totalMemory();
    public native void gc();
    private native void exitInternal(int a0);
}
