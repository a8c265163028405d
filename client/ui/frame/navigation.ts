import {
  BookOpen,
  Briefcase,
  Building2,
  CalendarCheck,
  CalendarClock,
  CalendarDays,
  ChartColumn,
  ClipboardList,
  Clock,
  Contact,
  CreditCard,
  FileSpreadsheet,
  FileText,
  FolderOpen,
  HandCoins,
  Inbox,
  KeyRound,
  Landmark,
  LayoutDashboard,
  Newspaper,
  Package,
  PackageSearch,
  Plug,
  Receipt,
  Settings,
  ShoppingCart,
  Store,
  Target,
  Timer,
  Truck,
  UserRound,
  Users,
  Wallet,
  type LucideIcon,
} from 'lucide-react';

export interface NavItem {
  label: string;
  path: string;
  icon: LucideIcon;
  children?: NavItem[];
  /** A module that is planned but not built: it leads to the placeholder page. */
  notEnabled?: boolean;
}

export interface NavGroup {
  label: string;
  items: NavItem[];
}

const planned = (label: string, path: string, icon: LucideIcon): NavItem => ({
  label,
  path,
  icon,
  notEnabled: true,
});

/** The navigation catalogue, in the order of the sidebar. Every signed-in user sees all of it. */
export const navigationGroups: readonly NavGroup[] = [
  {
    label: 'Oggi',
    items: [
      { label: 'Panoramica', path: '/', icon: LayoutDashboard },
      { label: 'Attività', path: '/activities', icon: CalendarCheck },
    ],
  },
  {
    label: 'Persone',
    items: [
      { label: 'Staff', path: '/staff', icon: Users },
      { label: 'Turni', path: '/shifts', icon: CalendarDays },
      { label: 'Timbrature', path: '/time-clock', icon: Clock },
      { label: 'Richieste staff', path: '/staff-requests', icon: Inbox },
    ],
  },
  {
    label: 'Pagamenti',
    items: [
      {
        label: 'Pagamenti',
        path: '/payments',
        icon: Wallet,
        children: [
          { label: 'Dipendenti', path: '/payments/staff', icon: UserRound },
          { label: 'Fornitori', path: '/payments/suppliers', icon: Truck },
          { label: 'Varie', path: '/payments/misc', icon: Receipt },
        ],
      },
    ],
  },
  {
    label: 'Vendite',
    items: [
      { label: 'Clienti', path: '/customers', icon: Contact },
      planned('Contatti', '/contacts', Users),
      planned('Opportunità', '/opportunities', Target),
      planned('Preventivi', '/quotes', FileText),
      planned('Ordini', '/orders', ShoppingCart),
      planned('Fatture', '/invoices', FileSpreadsheet),
    ],
  },
  {
    label: 'Acquisti',
    items: [
      { label: 'Fornitori', path: '/suppliers', icon: Truck },
      planned('Richieste di acquisto', '/purchase-requests', ClipboardList),
      planned('Ordini acquisto', '/purchase-orders', ShoppingCart),
    ],
  },
  {
    label: 'Magazzino',
    items: [
      planned('Articoli', '/items', Package),
      planned('Movimenti di magazzino', '/stock-movements', PackageSearch),
    ],
  },
  {
    label: 'Amministrazione',
    items: [
      planned('Prima nota', '/general-ledger', BookOpen),
      planned('Scadenziario', '/due-dates', CalendarClock),
      planned('Tesoreria', '/treasury', Landmark),
      planned('Incassi', '/collections', HandCoins),
    ],
  },
  {
    label: 'Progetti',
    items: [planned('Commesse', '/projects', Briefcase), planned('Tempi', '/timesheets', Timer)],
  },
  {
    label: 'Azienda',
    items: [
      { label: 'Sedi', path: '/locations', icon: Building2 },
      planned('Report', '/reports', ChartColumn),
    ],
  },
  {
    label: 'Documenti',
    items: [{ label: 'Centro documenti', path: '/documents', icon: FolderOpen }],
  },
  {
    label: 'Comunicazioni',
    items: [{ label: 'Notizie', path: '/news', icon: Newspaper }],
  },
  {
    label: 'Integrazioni',
    items: [
      { label: 'Panoramica', path: '/integrations', icon: Plug },
      { label: 'SumUp', path: '/integrations/sumup', icon: CreditCard },
      { label: 'iPRATICO', path: '/integrations/ipratico', icon: Store },
    ],
  },
  {
    label: 'Sicurezza',
    items: [{ label: 'Password Vault', path: '/password-vault', icon: KeyRound }],
  },
];

/** Kept apart from the groups: always at the foot of the sidebar. */
export const settingsItem: NavItem = { label: 'Impostazioni', path: '/settings', icon: Settings };

/** Every item, children included, then the settings entry: the search index and the page titles. */
export const searchIndex: readonly NavItem[] = [
  ...navigationGroups.flatMap((group) =>
    group.items.flatMap((item) => [item, ...(item.children ?? [])]),
  ),
  settingsItem,
];

/** The entries whose label holds the query (trimmed, any case); all for an empty query. */
export function searchNavigation(query: string): NavItem[] {
  const needle = query.trim().toLowerCase();
  if (needle === '') return [...searchIndex];
  return searchIndex.filter((item) => item.label.toLowerCase().includes(needle));
}

/** The catalogue label of exactly this path, if any. */
export function catalogueLabel(pathname: string): string | undefined {
  return searchIndex.find((item) => item.path === pathname)?.label;
}

/**
 * "/" is active only on itself; every other item also on the paths below it, by whole
 * segments, so "Staff" is not lit on /staff-requests.
 */
export function isItemActive(itemPath: string, pathname: string): boolean {
  if (itemPath === '/') return pathname === '/';
  return pathname === itemPath || pathname.startsWith(`${itemPath}/`);
}
