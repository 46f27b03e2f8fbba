package com.nttdocomo.system;

public class MailException extends java.lang.Exception {
    public MailException() { }
    public MailException(java.lang.String a0) { }
}
