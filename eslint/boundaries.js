// Import boundaries of the client, checked by ESLint on every import and re-export.
//
//   client/core/<module>/     services and state; imports no feature and not the frame;
//                             only the sign-in screens (core/session/components) use the kit
//   client/ui/<module>/       kit, theme and frame; imports no feature
//   client/<area>/<feature>/  a feature, reached from outside only through its index.ts
//   client/<area>/*           the area's entry (index.ts) and its test support
//   client/test/              the client's test support
//   client/app/, App.tsx      the composition root (route table): may import anything
import path from 'node:path';

const CLIENT = path.resolve(import.meta.dirname, '..', 'client');
const AREAS = new Set(['people', 'payments', 'records', 'admin']);

/** The place of a file under client/, or null outside it. */
function place(file) {
  const relative = path.relative(CLIENT, file);
  if (relative.startsWith('..') || path.isAbsolute(relative)) return null;
  const parts = relative.split(path.sep);
  const [top, second] = parts;
  if (top === undefined) return null;
  if (AREAS.has(top)) {
    // A folder under an area is a feature; files beside the features are the area's own.
    const feature = parts.length > 2 ? second : null;
    return { kind: 'area', area: top, feature, parts };
  }
  if (top === 'core' || top === 'ui') return { kind: top, module: second, parts };
  return { kind: top === 'test' ? 'test' : 'root', parts };
}

/** The file or folder an import names, without its extension; null for packages. */
function target(fromFile, source) {
  if (!source.startsWith('.')) return null;
  const resolved = path.resolve(path.dirname(fromFile), source);
  return resolved.replace(/\.(tsx?|jsx?|css)$/, '');
}

const isFeatureEntry = (to) =>
  to.parts.length === 2 || (to.parts.length === 3 && to.parts[2] === 'index');

function check(context, node, source) {
  const from = place(context.filename);
  if (!from || typeof source !== 'string') return;
  const resolved = target(context.filename, source);
  if (resolved === null) return;
  const to = place(resolved);
  if (!to) return;
  const report = (messageId) => {
    context.report({ node, messageId, data: { source } });
  };

  if (to.kind === 'area') {
    const sameFeature =
      from.kind === 'area' && from.area === to.area && from.feature === to.feature;
    if (to.feature !== null && !sameFeature && !isFeatureEntry(to)) {
      report('featureEntry');
      return;
    }
    const areaOwn = to.feature === null && to.parts[1] !== 'index' && to.parts.length > 1;
    if (areaOwn && !(from.kind === 'area' && from.area === to.area)) {
      report('areaSupport');
      return;
    }
  }
  if (from.kind === 'core') {
    if (to.kind === 'area' || to.kind === 'root') report('coreFeature');
    else if (to.kind === 'ui' && to.module === 'frame') report('coreFrame');
    else if (to.kind === 'ui' && to.module === 'kit') {
      const signIn = from.module === 'session' && from.parts[2] === 'components';
      if (!signIn) report('coreKit');
    }
  }
  if (from.kind === 'ui' && (to.kind === 'area' || to.kind === 'root')) report('uiFeature');
}

const imports = {
  meta: {
    type: 'problem',
    docs: { description: 'Keeps imports within the layers of the client.' },
    schema: [],
    messages: {
      featureEntry:
        "'{{source}}' reaches inside another feature: import the feature's index.ts instead (boundaries: a feature is reached only through its index).",
      areaSupport:
        "'{{source}}' is another area's own module: test helpers live in the area's or the client's test support (client/test) (boundaries: no sibling test support).",
      coreFeature:
        "'{{source}}' is a feature or the application: core imports no feature (boundaries: core stays below the features).",
      coreFrame:
        "'{{source}}' is the frame: core does not import it (boundaries: core stays below the frame).",
      coreKit:
        "'{{source}}' is the kit: in core only the sign-in screens (core/session/components) use it (boundaries: core draws nothing).",
      uiFeature:
        "'{{source}}' is a feature or the application: ui imports no feature; routes to screens live in client/app (boundaries: ui stays below the features).",
    },
  },
  create(context) {
    const fromSource = (node) => {
      if (node.source && node.source.type === 'Literal') check(context, node, node.source.value);
    };
    return {
      ImportDeclaration: fromSource,
      ExportNamedDeclaration: fromSource,
      ExportAllDeclaration: fromSource,
      ImportExpression: fromSource,
    };
  },
};

export default { rules: { imports } };
