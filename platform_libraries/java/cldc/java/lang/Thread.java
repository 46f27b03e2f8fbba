package java.lang;

public class Thread extends java.lang.Object implements java.lang.Runnable {
    public static final int MIN_PRIORITY = 1;
    public static final int NORM_PRIORITY = 5;
    public static final int MAX_PRIORITY = 10;
    private int priority;
    private java.lang.Runnable target;
    public Thread() { }
    public Thread(java.lang.Runnable a0) { }
    public static native java.lang.Thread currentThread();
    public static native void yield();
    public static native void sleep(long a0) throws java.lang.InterruptedException;
    public synchronized native void start();
    public void run() { }
    public final native boolean isAlive();
    public final void setPriority(int a0) { }
    public final int getPriority() { return 0; }
    public static native int activeCount();
    public final void join() throws java.lang.InterruptedException { }
    public java.lang.String toString() { return null; }
    private native void setPriority0(int a0);
}
