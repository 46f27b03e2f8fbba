// KDDI Phase 2.5 library stub
package com.kddi.system;

public class AddressBook {
    AddressBook() {
    }
    public static com.kddi.system.PersonalInfo getEmailAddress() throws java.lang.RuntimeException {
        return null;
    }
    public static com.kddi.system.PersonalInfo getTelNo() throws java.lang.RuntimeException {
        return null;
    }
    public static com.kddi.system.PersonalInfo getAddressByGUI() throws java.lang.RuntimeException {
        return null;
    }
}
