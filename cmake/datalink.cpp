// Links the whole data layer into a program of its own (see CMakeLists.txt):
// the link fails when the layer needs anything beyond Qt Core and SQLite.
int main()
{
    return 0;
}
