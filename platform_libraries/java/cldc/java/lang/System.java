package java.lang;

public final class System extends java.lang.Object {
    public static final java.io.PrintStream out = null;
    public static final java.io.PrintStream err = null;
    private System() { }
    public static native long currentTimeMillis();
    public static native void arraycopy(java.lang.Object a0, int a1, java.lang.Object a2, int a3, int a4);
    public static native int identityHashCode(java.lang.Object a0);
    public static java.lang.String getProperty(java.lang.String a0) { return null; }
    public static void exit(int a0) { }
    public static void gc() { }
    private static native java.lang.String getProperty0(java.lang.String a0);
}
