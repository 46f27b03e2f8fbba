// KDDI Phase 2.5 library stub
package com.kddi.system;

public class PersonalInfo {
    PersonalInfo() {
    }
    public java.lang.String getTelNo() {
        return null;
    }
    public java.lang.String getEmail() {
        return null;
    }
}
