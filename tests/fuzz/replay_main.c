/* SPDX-License-Identifier: MIT */
/*
 * Stands in for libFuzzer where it is not built: runs the harness once on every file of
 * the folders and files given, as libFuzzer does with -runs=0. Options ("-runs=0") are
 * skipped, so both builds take the same command line.
 */
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size);

/* Runs the harness on one file; 0, or 1 when it cannot be read. */
static int RunFile(const char *path)
{
  FILE *f = fopen(path, "rb");
  unsigned char *bytes;
  long size;
  if (!f) return 1;
  if (fseek(f, 0, SEEK_END) != 0 || (size = ftell(f)) < 0 || fseek(f, 0, SEEK_SET) != 0) {
    fclose(f);
    return 1;
  }
  bytes = (unsigned char *)malloc((size_t)size + 1);
  if (!bytes || fread(bytes, 1, (size_t)size, f) != (size_t)size) {
    fclose(f);
    free(bytes);
    return 1;
  }
  fclose(f);
  LLVMFuzzerTestOneInput(bytes, (size_t)size);
  free(bytes);
  return 0;
}

int main(int argc, char **argv)
{
  int i, failed = 0, runs = 0;
  char path[4096];
  DIR *folder;
  struct dirent *entry;
  for (i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    folder = opendir(argv[i]);
    if (!folder) {
      failed |= RunFile(argv[i]);
      ++runs;
      continue;
    }
    while ((entry = readdir(folder)) != NULL) {
      if (entry->d_name[0] == '.') continue;
      snprintf(path, sizeof path, "%s/%s", argv[i], entry->d_name);
      failed |= RunFile(path);
      ++runs;
    }
    closedir(folder);
  }
  printf("%d inputs run\n", runs);
  return failed || runs == 0;
}
