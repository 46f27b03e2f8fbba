package com.nttdocomo.util;

public class JarFormatException extends java.lang.Exception {
    public JarFormatException() { }
    public JarFormatException(java.lang.String a0) { }
}
