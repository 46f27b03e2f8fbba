package com.sun.cldc.i18n.uclc;

public class DefaultCaseConverter extends java.lang.Object {
    public DefaultCaseConverter() { }
    public static boolean isLowerCase(char a0) { return false; }
    public static boolean isUpperCase(char a0) { return false; }
    public static boolean isDigit(char a0) { return false; }
    public static char toLowerCase(char a0) { return 0; }
    public static char toUpperCase(char a0) { return 0; }
    public static int digit(char a0, int a1) { return 0; }
}
