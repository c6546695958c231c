<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>MessageDlg</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>PlaySoundClip</name>
    <message>
        <source>Ресурс не найден!</source>
        <translation>Resource not found!</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>О...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Версия 1.2..4</source>
        <translation>Version 1.2..4</translation>
    </message>
    <message>
        <source>Жду ваших предложений для реализации в следующей версии.</source>
        <translation>Your suggestions for the next version are welcome.</translation>
    </message>
    <message>
        <source>30 августа 2003г.</source>
        <translation>30 August 2003</translation>
    </message>
    <message>
        <source>Дата релиза.</source>
        <translation>Release date.</translation>
    </message>
    <message>
        <source>Автор</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Россия, Заречинск</source>
        <translation>Zarechinsk, Russia</translation>
    </message>
    <message>
        <source>ЗГТУ</source>
        <translation>ZSTU</translation>
    </message>
    <message>
        <source>ПМИ</source>
        <translation>AMCS</translation>
    </message>
    <message>
        <source>Кафедра прикладной математики и информатики</source>
        <translation>Department of Applied Mathematics and Computer Science</translation>
    </message>
    <message>
        <source>Любые идеи, баги (!!!) и пожелания...</source>
        <translation>Any ideas, bugs (!!!) and wishes...</translation>
    </message>
    <message>
        <source> - Сайт программы. Здесь всегда можно скачать новую версию.</source>
        <translation> - The program&apos;s site, always with the latest version.</translation>
    </message>
    <message>
        <source> - Заречинский государственный технический университет</source>
        <translation> - Zarechinsk State Technical University</translation>
    </message>
    <message>
        <source>Рисунок: конь</source>
        <translation>Picture: a knight</translation>
    </message>
    <message>
        <source>Рисунок: обход доски конём</source>
        <translation>Picture: a knight&apos;s tour of the board</translation>
    </message>
    <message>
        <source>Тихон Заречный</source>
        <translation>Tikhon Zarechny</translation>
    </message>
</context>
<context>
    <name>TBoardPicture</name>
    <message>
        <source>Quindor: доска %1 × %1</source>
        <translation>Quindor: board %1 × %1</translation>
    </message>
    <message>
        <source>Доска %1 × %1, ходов: %2. Quindor, %3.</source>
        <translation>Board %1 × %1, moves: %2. Quindor, %3.</translation>
    </message>
</context>
<context>
    <name>TCheckAnswer</name>
    <message>
        <source>Обход ещё возможен.</source>
        <translation>A full tour is still possible.</translation>
    </message>
    <message>
        <source>Обхода нет: конь уже не достигнет этих клеток: %1.</source>
        <translation>No full tour: the knight can no longer reach these cells: %1.</translation>
    </message>
    <message>
        <source>Обхода нет: в каждую из этих клеток ведёт лишь один путь, а последней может быть только одна: %1.</source>
        <translation>No full tour: only one way leads into each of these cells, and only one of them can be the last: %1.</translation>
    </message>
    <message>
        <source>Обхода нет: свободные белые и чёрные клетки не могут чередоваться под ходами коня.</source>
        <translation>No full tour: the free light and dark cells cannot alternate under the knight&apos;s moves.</translation>
    </message>
    <message>
        <source>Обхода нет: через эти клетки должно пройти больше путей, чем даёт обход: %1.</source>
        <translation>No full tour: more paths must pass through these cells than a tour gives: %1.</translation>
    </message>
    <message>
        <source>Обхода нет: клетка %1 делит свободные клетки на части, которые не обойти одну за другой.</source>
        <translation>No full tour: the cell %1 splits the free cells into parts that cannot be toured one after another.</translation>
    </message>
    <message>
        <source>Обхода нет: в две области ведёт лишь по одной клетке (%1), и обход должен был бы закончиться в каждой.</source>
        <translation>No full tour: two regions are entered through one cell each (%1), and the tour would have to end in both.</translation>
    </message>
    <message>
        <source>Обхода нет: поиск перебрал все пути.</source>
        <translation>No full tour: the search has tried every way.</translation>
    </message>
    <message>
        <source>Замкнутого обхода нет: на доске такого размера его не бывает.</source>
        <translation>No closed tour: a board of this size has none.</translation>
    </message>
    <message>
        <source>Замкнутого обхода нет: не осталось свободной клетки, где обход мог бы закончиться ходом от первой.</source>
        <translation>No closed tour: no free cell is left where the tour could end a knight&apos;s move from its first cell.</translation>
    </message>
    <message>
        <source>Обхода нет: ход %1 (%2) уводит с единственного обхода, который допускают данные номера.</source>
        <translation>No tour: move %1 (%2) leaves the one tour the given numbers allow.</translation>
    </message>
    <message>
        <source>Подсказки нет: ход %1 (%2) уводит с единственного обхода, который допускают данные номера.</source>
        <translation>No hint: move %1 (%2) leaves the one tour the given numbers allow.</translation>
    </message>
</context>
<context>
    <name>TColorDialog</name>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TColorDlg</name>
    <message>
        <source>Цвета</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Тёмная клетка:</source>
        <translation>Dark cells:</translation>
    </message>
    <message>
        <source>Цвет клетки</source>
        <translation>Cell colour</translation>
    </message>
    <message>
        <source>Цвет текста</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>Светлая клетка:</source>
        <translation>Light cells:</translation>
    </message>
    <message>
        <source>Линии:</source>
        <translation>Lines:</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Цвет тёмной клетки</source>
        <translation>Dark cell colour</translation>
    </message>
    <message>
        <source>Цвет текста на тёмной клетке</source>
        <translation>Text colour on dark cells</translation>
    </message>
    <message>
        <source>Цвет светлой клетки</source>
        <translation>Light cell colour</translation>
    </message>
    <message>
        <source>Цвет текста на светлой клетке</source>
        <translation>Text colour on light cells</translation>
    </message>
    <message>
        <source>Цвет линий</source>
        <translation>Line colour</translation>
    </message>
</context>
<context>
    <name>THelpForm</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Размер:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Начать игру!</source>
        <translation>Start game!</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Решить всё</source>
        <translation>Solve it all</translation>
    </message>
    <message>
        <source>Новая игра</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Сдаться</source>
        <translation>Give up</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Проверка ошибок</source>
        <translation>Error checking</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Цвета...</source>
        <translation>Colours...</translation>
    </message>
    <message>
        <source>Запомнить!</source>
        <translation>Remember!</translation>
    </message>
    <message>
        <source>Сбросить!</source>
        <translation>Reset!</translation>
    </message>
    <message>
        <source>Сразу!</source>
        <translation>At once!</translation>
    </message>
    <message>
        <source>По шагам</source>
        <translation>Step by step</translation>
    </message>
    <message>
        <source>Один ход</source>
        <translation>One move</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>О...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Число:</source>
        <translation>Moves:</translation>
    </message>
    <message>
        <source>Осталось:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>Сохранённые игры (*.sav)|*.sav</source>
        <translation>Saved games (*.sav)|*.sav</translation>
    </message>
    <message>
        <source>Прервать игру?</source>
        <translation>Abandon the game?</translation>
    </message>
    <message>
        <source>Начать заново?</source>
        <translation>Start again?</translation>
    </message>
    <message>
        <source>Победа!</source>
        <translation>You won!</translation>
    </message>
    <message>
        <source>Вы проиграли...</source>
        <translation>You lost...</translation>
    </message>
    <message>
        <source>Ходить можно только буквой Г.<byte value="xd"/>
На клетку можно ходить только 1 раз.<byte value="xd"/>
Проверку ошибок можно отключить в настройках.<byte value="xd"/>
F1 - помощь.</source>
        <translation>The knight moves in an L shape only.<byte value="xd"/>
Each cell may be visited only once.<byte value="xd"/>
Error checking can be turned off in the settings.<byte value="xd"/>
F1 - help.</translation>
    </message>
    <message>
        <source>Не получается загрузить игру из-за низкого разрешения экрана.</source>
        <translation>The game cannot be loaded: the screen is too small for its board.</translation>
    </message>
    <message>
        <source>Не удалось сохранить игру.</source>
        <translation>The game could not be saved.</translation>
    </message>
    <message>
        <source>Неверный файл.<byte value="xd"/>
Это не сохранённая игра &quot;Quindor&quot;.</source>
        <translation>Wrong file.<byte value="xd"/>
This is not a saved &quot;Quindor&quot; game.</translation>
    </message>
    <message>
        <source>Не удалось сохранить настройки.</source>
        <translation>The settings could not be saved.</translation>
    </message>
    <message>
        <source>Размер доски</source>
        <translation>Board size</translation>
    </message>
    <message>
        <source>Отменить ход</source>
        <translation>Undo move</translation>
    </message>
    <message>
        <source>Вернуть ход</source>
        <translation>Redo move</translation>
    </message>
    <message>
        <source>Показывать ходы</source>
        <translation>Show moves</translation>
    </message>
    <message>
        <source>Предупреждать о тупиках</source>
        <translation>Warn of dead ends</translation>
    </message>
    <message>
        <source>Рекорды</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Время:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Не удалось сохранить рекорды.</source>
        <translation>The records could not be saved.</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Обычный</source>
        <translation>Normal size</translation>
    </message>
    <message>
        <source>Показывать путь</source>
        <translation>Show the path</translation>
    </message>
    <message>
        <source>Продолжать игру</source>
        <translation>Resume the game</translation>
    </message>
    <message>
        <source>Не удалось прочитать рекорды (%1). Файл оставлен как есть; новые результаты будут записаны, когда его можно будет прочитать.</source>
        <translation>The records could not be read (%1). The file is left as it is; new results will be saved once it can be read.</translation>
    </message>
    <message>
        <source>Файл рекордов %1 не читается, а все имена для его копии (%1.bad…) заняты. Он оставлен как есть; новые результаты будут записаны, когда одно из имён освободится.</source>
        <translation>The records file %1 cannot be read, and every name to set it aside under (%1.bad…) is taken. It is left as it is; new results will be saved once one of those names is free.</translation>
    </message>
    <message>
        <source>Не получается продолжить игру на доске %1 × %1: она не помещается на этом экране ни в каком масштабе.<byte value="xd"/>
Игра осталась в файле «%2» и продолжится при запуске на большем экране. До тех пор другие игры при выходе не сохраняются.</source>
        <translation>The game on the %1 × %1 board cannot be resumed: it does not fit this screen at any zoom.<byte value="xd"/>
It stays in the file “%2” and resumes when the program starts on a larger screen. Until then no other game is kept at the end.</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Пауза</source>
        <comment>the panel over a paused board</comment>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Скорость показа</source>
        <translation>Replay speed</translation>
    </message>
    <message>
        <source>Показывать время</source>
        <translation>Show the time</translation>
    </message>
    <message>
        <source>0,5 с на ход</source>
        <translation>0.5 s a move</translation>
    </message>
    <message>
        <source>0,2 с на ход</source>
        <translation>0.2 s a move</translation>
    </message>
    <message>
        <source>0,1 с на ход</source>
        <translation>0.1 s a move</translation>
    </message>
    <message>
        <source>0,05 с на ход</source>
        <translation>0.05 s a move</translation>
    </message>
    <message>
        <source>0,02 с на ход</source>
        <translation>0.02 s a move</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Сохранить картинку…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Оформление</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>As the desktop</translation>
    </message>
    <message>
        <source>Светлое</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Тёмное</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Замкнутый обход</source>
        <translation>Closed tour</translation>
    </message>
    <message>
        <source>На доске нечётного размера замкнутого обхода нет.</source>
        <translation>A board of odd side has no closed tour.</translation>
    </message>
    <message>
        <source>Обход не замкнут.</source>
        <translation>The tour does not close.</translation>
    </message>
    <message>
        <source>Цель: замкнутый обход</source>
        <translation>Goal: a closed tour</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Здесь стоит другой номер.</source>
        <translation>Another number is given here.</translation>
    </message>
    <message>
        <source>Этот номер стоит в другой клетке.</source>
        <translation>This number is given in another cell.</translation>
    </message>
    <message>
        <source>Новая головоломка</source>
        <translation>New puzzle</translation>
    </message>
    <message>
        <source>Головоломка дня</source>
        <translation>Puzzle of the day</translation>
    </message>
</context>
<context>
    <name>TMakingForm</name>
    <message>
        <source>Подождите.</source>
        <translation>Please wait.</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Составляю головоломку...</source>
        <translation>Making the puzzle...</translation>
    </message>
</context>
<context>
    <name>TPictureForm</name>
    <message>
        <source>Сохранить картинку</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Формат</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>PNG: точки, как на экране</source>
        <translation>PNG: pixels, as on the screen</translation>
    </message>
    <message>
        <source>SVG: рисунок, чёткий при любом увеличении</source>
        <translation>SVG: a drawing, sharp at any size</translation>
    </message>
    <message>
        <source>Клетка в пикселях:</source>
        <translation>Cell size in pixels:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сторона клетки на картинке; на экране сейчас %1.</source>
        <translation>The side of a cell in the picture; %1 on the screen now.</translation>
    </message>
    <message>
        <source>Размер картинки: %1 × %1</source>
        <translation>Picture size: %1 × %1</translation>
    </message>
    <message>
        <source>Картинки PNG (*.png)|*.png</source>
        <translation>PNG pictures (*.png)|*.png</translation>
    </message>
    <message>
        <source>Рисунки SVG (*.svg)|*.svg</source>
        <translation>SVG drawings (*.svg)|*.svg</translation>
    </message>
    <message>
        <source>Не удалось сохранить картинку.</source>
        <translation>Could not save the picture.</translation>
    </message>
</context>
<context>
    <name>TPuzzleForm</name>
    <message>
        <source>Новая головоломка</source>
        <translation>New puzzle</translation>
    </message>
    <message>
        <source>&amp;Размер:</source>
        <translation>&amp;Size:</translation>
    </message>
    <message>
        <source>&amp;Сложность:</source>
        <translation>&amp;Difficulty:</translation>
    </message>
    <message>
        <source>Лёгкая</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Средняя</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Трудная</source>
        <translation>Hard</translation>
    </message>
</context>
<context>
    <name>TQuindorPan</name>
    <message>
        <source>строка %1, столбец %2</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>конь, ход %1</source>
        <translation>knight, move %1</translation>
    </message>
    <message>
        <source>ход %1</source>
        <translation>move %1</translation>
    </message>
    <message>
        <source>свободна, можно ходить</source>
        <translation>free, the knight can jump here</translation>
    </message>
    <message>
        <source>свободна</source>
        <translation>free</translation>
    </message>
    <message>
        <source>Доска</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Ход %1 из %2</source>
        <translation>Move %1 of %2</translation>
    </message>
    <message>
        <source>столбец %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>%1, отмечена проверкой</source>
        <translation>%1, marked by the check</translation>
    </message>
    <message>
        <source>дано, ход %1</source>
        <translation>given, move %1</translation>
    </message>
</context>
<context>
    <name>TRecordsForm</name>
    <message>
        <source>Рекорды</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Игры по размерам доски:</source>
        <translation>Games by board size:</translation>
    </message>
    <message>
        <source>Сбросить</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Сыграно</source>
        <translation>Played</translation>
    </message>
    <message>
        <source>Выиграно</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>С помощью</source>
        <translation>With help</translation>
    </message>
    <message>
        <source>Лучшее время</source>
        <translation>Best time</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Место</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Игры по размерам доски</source>
        <translation>Games by board size</translation>
    </message>
    <message>
        <source>Лучшие времена</source>
        <translation>Best times</translation>
    </message>
    <message>
        <source>Стирает лучшие времена всех размеров; счёт игр остаётся.</source>
        <translation>Clears the best times of every size; the game counts stay.</translation>
    </message>
    <message>
        <source>Сыгранных игр пока нет.</source>
        <translation>No games played yet.</translation>
    </message>
    <message>
        <source>Лучшие времена, %1:</source>
        <translation>Best times, %1:</translation>
    </message>
    <message>
        <source>%1 (новый рекорд)</source>
        <translation>%1 (new record)</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Стереть лучшие времена всех размеров? Счёт игр останется.</source>
        <translation>Clear the best times of every size? The game counts stay.</translation>
    </message>
    <message>
        <source>Вид:</source>
        <translation>Kind:</translation>
    </message>
    <message>
        <source>Открытый обход</source>
        <translation>Open tour</translation>
    </message>
    <message>
        <source>Замкнутый обход</source>
        <translation>Closed tour</translation>
    </message>
    <message>
        <source>Головоломки</source>
        <translation>Puzzles</translation>
    </message>
    <message>
        <source>Экспорт…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>лёгкая</source>
        <translation>easy</translation>
    </message>
    <message>
        <source>средняя</source>
        <translation>medium</translation>
    </message>
    <message>
        <source>трудная</source>
        <translation>hard</translation>
    </message>
    <message>
        <source>Чьи рекорды показаны: открытого обхода, замкнутого или головоломок.</source>
        <translation>Whose records are shown: the open tour&apos;s, the closed tour&apos;s or the puzzles&apos;.</translation>
    </message>
    <message>
        <source>Записывает законченные игры всех видов в таблицу CSV.</source>
        <translation>Writes the finished games of every kind to a CSV table.</translation>
    </message>
    <message>
        <source>График времени побед</source>
        <translation>Chart of winning times</translation>
    </message>
    <message>
        <source>Что показать</source>
        <translation>What to show</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)|*.csv</source>
        <translation>CSV tables (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>История игр Quindor.csv</source>
        <translation>Quindor history.csv</translation>
    </message>
    <message>
        <source>Сложность</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>Головоломка дня решена сегодня. Дней подряд: %1, самое большее: %2.</source>
        <translation>Puzzle of the day solved today. Days in a row: %1, longest: %2.</translation>
    </message>
    <message>
        <source>Головоломка дня сегодня ещё не решена. Дней подряд: %1, самое большее: %2.</source>
        <translation>Puzzle of the day not solved yet today. Days in a row: %1, longest: %2.</translation>
    </message>
    <message>
        <source>Время побед, %1:</source>
        <translation>Winning times, %1:</translation>
    </message>
    <message>
        <source>Законченных игр в истории нет.</source>
        <translation>No finished games in the history.</translation>
    </message>
    <message>
        <source>Игр в истории: %1, побед: %2, из них с помощью: %3.</source>
        <translation>Games in the history: %1, won: %2, of them with help: %3.</translation>
    </message>
    <message>
        <source>Лучшее время: %1.</source>
        <translation>Best time: %1.</translation>
    </message>
    <message>
        <source>Не удалось записать историю игр в %1.</source>
        <translation>Could not write the history of games to %1.</translation>
    </message>
</context>
<context>
    <name>TRulesForm</name>
    <message>
        <source>Правила игры</source>
        <translation>Rules of the game</translation>
    </message>
    <message>
        <source>Цель игры: пройти по всему полю.
Правила: 
1. Ходить можно только буквой Г.
2. На каждой клетке можно побывать       
    только один раз.
История: головоломка впервые была 
предложена математиком Эйлером.</source>
        <translation>Goal: visit every cell of the board.
Rules: 
1. The knight moves in an L shape.
2. Each cell may be visited
    only once.
History: the puzzle was first posed
by the mathematician Euler.</translation>
    </message>
</context>
<context>
    <name>TTimeChart</name>
    <message>
        <source>Побед пока нет.</source>
        <translation>No wins yet.</translation>
    </message>
    <message>
        <source>без помощи</source>
        <translation>without help</translation>
    </message>
    <message>
        <source>с помощью</source>
        <translation>with help</translation>
    </message>
    <message>
        <source>лучшее: %1</source>
        <translation>best: %1</translation>
    </message>
</context>
<context>
    <name>TUpDown</name>
    <message>
        <source>Больше</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>Меньше</source>
        <translation>Decrease</translation>
    </message>
</context>
<context>
    <name>TWaitForm</name>
    <message>
        <source>Подождите.</source>
        <translation>Please wait.</translation>
    </message>
    <message>
        <source>Лучшее решение</source>
        <translation>Best so far</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Думаю...</source>
        <translation>Thinking...</translation>
    </message>
    <message>
        <source>Крепкий орешек попался.</source>
        <translation>A tough nut to crack.</translation>
    </message>
    <message>
        <source>Не получается...</source>
        <translation>No luck yet...</translation>
    </message>
    <message>
        <source>Устал.</source>
        <translation>I&apos;m tired.</translation>
    </message>
    <message>
        <source>Зачем так мучать компьютер?</source>
        <translation>Why torment the computer so?</translation>
    </message>
    <message>
        <source>Попробуйка сам реши!</source>
        <translation>Try solving it yourself!</translation>
    </message>
    <message>
        <source>Это бесполезно!</source>
        <translation>It&apos;s hopeless!</translation>
    </message>
    <message>
        <source>Зря ждёшь!</source>
        <translation>You&apos;re waiting in vain!</translation>
    </message>
    <message>
        <source>Надежда умирает последней :(</source>
        <translation>Hope dies last :(</translation>
    </message>
    <message>
        <source>Полного обхода отсюда нет.</source>
        <translation>No full tour from here.</translation>
    </message>
    <message>
        <source>Замкнутого обхода отсюда нет.</source>
        <translation>No closed tour from here.</translation>
    </message>
</context>
</TS>
