package mt;

import java.io.IOException;
import java.io.InputStream;
import java.util.Vector;

// Reaches classes by the names in its string constants: to read resources beside a class, to
// create plug-in objects and to ask a class for its name. A class that nothing names (Hand)
// is used directly.
public class Truco {
    // Kept as the field's ConstantValue as well as in the code that reads it.
    static final String SCORER = "mt.plugins.DoubleScorer";
    // Only this string names the rules, and it writes the name with slashes.
    static final String RULES_PATH = "mt/Rules";

    public static void play(String who) {
        System.out.println("start " + who);
        try {
            lookUp();
        } catch (Exception e) {
            System.out.println("failed: " + e);
        }
        System.out.println("end " + who);
    }

    static void lookUp() throws ClassNotFoundException, InstantiationException, IllegalAccessException {
        Class cards = Class.forName("mt.Cards");
        // Relative to the class's package: mt/res.txt.
        System.out.println(read(cards.getResourceAsStream("res.txt")));
        System.out.println(read(cards.getResourceAsStream("/x.txt")));
        System.out.println(read(cards.getResourceAsStream("missing.txt")));
        System.out.println(cards.getName() + " " + ((Cards) cards.newInstance()).deal(4));

        Scorer scorer = (Scorer) Class.forName(SCORER).newInstance();
        System.out.println("score " + scorer.score(21));
        // A plug-in in the default package, found by a one-letter name.
        Scorer single = (Scorer) Class.forName("a").newInstance();
        System.out.println("score " + single.score(21));

        // Named, and used directly too.
        System.out.println(Class.forName("mt.Table").getName() + " " + new Table().seats());
        System.out.println(RULES_PATH + " " + new Rules().rounds());

        // A name built at run time finds the class only because a constant names it too.
        String name = cards.getName();
        System.out.println(Class.forName(name.substring(0, name.indexOf('.') + 1) + "Cards") == cards);

        // A platform class name in a string.
        Vector v = (Vector) Class.forName("java.util.Vector").newInstance();
        v.addElement(new Hand(3));
        System.out.println(v.size() + " " + ((Hand) v.elementAt(0)).describe());
    }

    static String read(InputStream in) {
        if (in == null) return "no resource";
        StringBuffer b = new StringBuffer();
        try {
            for (int c = in.read(); c >= 0; c = in.read()) {
                if (c != '\n') b.append((char) c);
            }
            in.close();
        } catch (IOException e) {
            return "read failed";
        }
        return b.toString();
    }
}
