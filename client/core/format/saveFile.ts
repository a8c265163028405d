/** Offers binary data as a download under the given file name, without a dialog of our own. */
export function saveFile(data: Blob, fileName: string): void {
  const url = URL.createObjectURL(data);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.append(link);
  link.click();
  link.remove();
  // Revoke later: some engines start reading the URL only after the click returns.
  setTimeout(() => {
    URL.revokeObjectURL(url);
  }, 1000);
}
