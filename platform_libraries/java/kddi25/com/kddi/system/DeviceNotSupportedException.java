// KDDI Phase 2.5 library stub
package com.kddi.system;

public class DeviceNotSupportedException extends java.lang.RuntimeException {
    public DeviceNotSupportedException() {
    }
}
