import AxeBuilder from '@axe-core/playwright';
import { expect, type Page } from '@playwright/test';

/** WCAG 2.1 A and AA, with axe's best practices. */
export const AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];

type AxeResults = Awaited<ReturnType<AxeBuilder['analyze']>>;
type Violation = AxeResults['violations'][number];

/** One line per rule and element, with axe's own explanation (the contrast ratio, for one). */
function describeViolation(violation: Violation): string[] {
  return violation.nodes.map((node) => {
    const summary = (node.failureSummary ?? '').replace(/\s+/g, ' ').trim();
    return `${violation.id} (${String(violation.impact)}) at ${node.target.join(' ')}: ${summary}`;
  });
}

/**
 * Runs axe over the page as it is now (or only inside `include`) and fails with every
 * serious or critical finding listed. Wait for the state to check (content loaded, dialog
 * open) before calling it.
 */
export async function expectNoSeriousAxeFindings(
  page: Page,
  { include }: { include?: string } = {},
): Promise<void> {
  let builder = new AxeBuilder({ page }).withTags(AXE_TAGS);
  if (include) builder = builder.include(include);
  const results = await builder.analyze();
  const serious = results.violations.filter(
    (v) => v.impact === 'serious' || v.impact === 'critical',
  );
  expect(serious.flatMap(describeViolation), `axe findings on ${page.url()}`).toEqual([]);
}
