// MIDP 1.0 library stub shared by the KDDI targets
package java.util;

class TimerThread extends java.lang.Thread {
    boolean newTasksMayBeScheduled;
    private java.util.TaskQueue queue;
    TimerThread(java.util.TaskQueue p0) {
    }
    public void run() {
    }
    private void mainLoop() {
    }
}
