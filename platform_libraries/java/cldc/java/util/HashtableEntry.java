package java.util;

class HashtableEntry extends java.lang.Object {
    int hash;
    java.lang.Object key;
    java.lang.Object value;
    java.util.HashtableEntry next;
    HashtableEntry() { }
}
