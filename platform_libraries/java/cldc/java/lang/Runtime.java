package java.lang;

public class Runtime extends java.lang.Object {
    Runtime() { }
    public static java.lang.Runtime getRuntime() { return null; }
    public void exit(int a0) { }
    public long freeMemory() { return 0; }
    public long totalMemory() { return 0; }
    public void gc() { }
}
