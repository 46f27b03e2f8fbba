package mm;

// A screen's name as the MIDlet prints it.
interface Named {
    String label();
}
