/** The bridge object the desktop shell injects into the page. */
export interface MirtelShellBridge {
  invoke: (command: string, args: Record<string, unknown>, options?: unknown) => Promise<unknown>;
}

declare global {
  interface Window {
    mirtelShell?: MirtelShellBridge;
  }
}

function bridge(): MirtelShellBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.mirtelShell;
}

/** True when the page runs inside the desktop shell (the shell's bridge object is present). */
export function isInsideShell(): boolean {
  return bridge() !== undefined;
}

/**
 * Calls a shell command through the bridge. Resolves with the command's result and
 * rejects with the command's error (or when there is no shell).
 */
export async function invokeShell(
  command: string,
  args: Record<string, unknown> = {},
  options?: unknown,
): Promise<unknown> {
  const shell = bridge();
  if (!shell) throw new Error(`Shell command "${command}" is only available in the desktop app`);
  return shell.invoke(command, args, options);
}
