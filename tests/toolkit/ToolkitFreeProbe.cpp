// Linked with every object of the toolkit-free libraries and nothing else (see
// CMakeLists.txt); it is never run.
int main()
{
    return 0;
}
