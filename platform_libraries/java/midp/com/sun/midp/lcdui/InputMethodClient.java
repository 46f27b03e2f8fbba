// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.lcdui;

public interface InputMethodClient {
    public abstract void setInputMode(int p0);
    public abstract void commitChar(char p0);
    public abstract void setCursor(int p0);
}
