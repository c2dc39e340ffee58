// The player's entry point; the command line is filled in with the hosts.
int main() { return 0; }
