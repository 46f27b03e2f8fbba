package java.lang;

public final class Class extends java.lang.Object {
    private Class() { }
    public java.lang.String toString() { return null; }
    public static native java.lang.Class forName(java.lang.String a0) throws java.lang.ClassNotFoundException;
    public native java.lang.Object newInstance() throws java.lang.InstantiationException, java.lang.IllegalAccessException;
    public native boolean isInstance(java.lang.Object a0);
    public native boolean isAssignableFrom(java.lang.Class a0);
    public native boolean isInterface();
    public native boolean isArray();
    public native java.lang.String getName();
    public java.io.InputStream getResourceAsStream(java.lang.String a0) { return null; }
}
