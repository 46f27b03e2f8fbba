// Loads and links every class named on the command line, one line each: "ok NAME" or
// "fail NAME" followed by the error.
public class Loader {
    public static void main(String[] args) {
        for (String name : args) {
            try {
                Class.forName(name, true, Loader.class.getClassLoader());
                System.out.println("ok " + name);
            } catch (Throwable t) {
                System.out.println("fail " + name + " " + t);
            }
        }
    }
}
