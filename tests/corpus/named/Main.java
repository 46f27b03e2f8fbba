// Runs the game on the JDK; the phone entry classes in ../phone/named/ run the same game.
public class Main {
    public static void main(String[] args) {
        mt.Truco.play("jdk");
    }
}
