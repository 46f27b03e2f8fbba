// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.kvem.midp.lcdui;

public class EmulSoundPlayer {
    public EmulSoundPlayer() {
    }
    public static native boolean playSound(int p0);
}
