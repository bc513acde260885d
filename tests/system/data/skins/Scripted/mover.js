// Notes which events reached it; the command 7777 starts a timer whose first tick moves the window to
// x = 200 + 1 (created) + 2 (resized to a width of 333) + 4 (commanded), y = 150.
class Mover extends SkinWndEvent {
    SkinWnd wnd;
    boolean created;
    boolean sized;
    boolean commanded;

    void onCreate(SkinWnd window) {
        wnd = window;
        created = true;
    }
    void onSize(int width, int height) {
        if (width == 333) sized = true;
    }
    boolean onCommand(int id) {
        if (id != 7777) return false;
        commanded = true;
        wnd.registerTimer(50);
        return true;
    }
    void onTimer(int id) {
        wnd.unregisterTimer(id);
        int x = 200;
        if (created) x += 1;
        if (sized) x += 2;
        if (commanded) x += 4;
        wnd.setWndPosition(x, 150);
    }
}

class Main {
    static void main() {
        SkinSystem.registerSkinWndEvent("Lyrics", new Mover());
    }
}
