// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.dev;

public class ManagerSelector extends com.sun.midp.midlet.Selector {
    public ManagerSelector() {
    }
}
