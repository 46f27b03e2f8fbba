// KDDI Phase 3 library stub
package com.kddi.system;

public class PersonalInfo {
    PersonalInfo() {
    }
    public static int INVALID_MEMORY_NO;
    public java.lang.String getTelNo() {
        return null;
    }
    public java.lang.String getEmail() {
        return null;
    }
}
