// The program that links one layer of the game whole (every object of its library) with only the layers
// it may use; it is never run. Its link fails when the layer uses a symbol of a layer above or beside it.
int main() {
    return 0;
}
