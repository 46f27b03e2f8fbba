package sg;

// What the application asks of each of its screens.
interface Screen {
    // Handles a key; returns how many screens to move on (0 to stay).
    int key(int code);

    String name();
}
