package com.nttdocomo.system;

public interface MailConstants {
    public static final int ADDRESS_FULL = 0;
    public static final int ADDRESS_USER = 1;
    public static final int ADDRESS_DOMAIN = 2;
    public static final int RECEIVED = 0;
    public static final int SENT = 1;
    public static final int UNSENT = 2;
}
