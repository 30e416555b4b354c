// The desktop runner's entry point.
int main() { return 0; }
