class Main {
    static void main() {
        SkinSystem.getSkinWnd("Lyrics")
    }
}
