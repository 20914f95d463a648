<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>MeterDialog</name>
    <message>
        <location filename="../app/meter_dialog.cpp" line="+24"/>
        <source>%1 В</source>
        <translation>%1 V</translation>
    </message>
</context>
<context>
    <name>ReportTexts</name>
    <message>
        <location filename="../protocol/bring_up_report.cpp" line="+113"/>
        <source>высокий</source>
        <translation>high</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>низкий</source>
        <translation>low</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>в допуске</source>
        <translation>pass</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>вне допуска</source>
        <translation>fail</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>пропущен</source>
        <translation>skipped</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>не пройден</source>
        <translation>not reached</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>пройдены все шаги</source>
        <translation>every step was offered</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>остановлено пользователем</source>
        <translation>stopped by the user</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ввод закончился до последнего шага</source>
        <translation>the input ended before the last step</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>прервано</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>мультиметр перестал присылать показания</source>
        <translation>the meter stopped sending readings</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>плата перестала отвечать</source>
        <translation>the board stopped answering</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>все шаги в допуске</source>
        <translation>pass</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>есть шаги вне допуска</source>
        <translation>fail</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>проверка не закончена</source>
        <translation>incomplete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Итог: %1</source>
        <translation>Verdict: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>в допуске %1, вне допуска %2, пропущено %3, не пройдено %4; %5.</source>
        <translation>%1 passed, %2 failed, %3 skipped, %4 not reached; %5.</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1, %2 включён</source>
        <translation>%1, %2 on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, %2 выключен</source>
        <translation>%1, %2 off</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1, %2 высокий</source>
        <translation>%1, %2 high</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, %2 низкий</source>
        <translation>%1, %2 low</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, на %2 высокий уровень</source>
        <translation>%1, %2 driven high</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, на %2 низкий уровень</source>
        <translation>%1, %2 driven low</translation>
    </message>
    <message>
        <location filename="../protocol/bring_up_steps.cpp" line="+25"/>
        <source>±3 % + 0.02 V: стабилизатор следует опорному напряжению процессора (±2 %) через делитель на резисторах 1 %; 0.02 V на прибор</source>
        <translation>±3 % + 0.02 V: the regulator follows the processor&apos;s reference (±2 %) through a divider of 1 % resistors; 0.02 V for the meter</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>±2 % + 0.02 V: стабилизатор держит обратную связь на уровне опорного напряжения (±2 %); 0.02 V на округление и прибор</source>
        <translation>±2 % + 0.02 V: the regulator holds its feedback at the reference&apos;s value (±2 %); 0.02 V for rounding and the meter</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>±3 % + 0.2 V: допуск самого источника и падение на замкнутом ключе</source>
        <translation>±3 % + 0.2 V: the supply&apos;s own tolerance plus the drop across the closed switch</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>до 0.3 V: через разомкнутый ключ идёт только утечка, на входе прибора это несколько десятых вольта</source>
        <translation>up to 0.3 V: an open switch leaves only leakage, which a meter&apos;s input shows as a few tenths of a volt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>до 0.5 V: низкий уровень логического выхода под нагрузкой прибора</source>
        <translation>up to 0.5 V: a logic output low under a meter&apos;s load</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>±0.7 V: высокий уровень логического выхода под нагрузкой прибора не дальше 0.7 V от питания 5.0 V</source>
        <translation>±0.7 V: a logic output high stays within 0.7 V of its 5.0 V supply under a meter&apos;s load</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>±3 % + 0.2 V: затвор подтянут к питанию резистором</source>
        <translation>±3 % + 0.2 V: the gate rests at the supply through its pull-up</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>до 0.5 V: драйвер притягивает затвор к земле</source>
        <translation>up to 0.5 V: the driver pulls the gate to ground</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>плата должна прочитать поданный уровень</source>
        <translation>the board must read the level that is applied</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1: измерьте %2</source>
        <translation>%1: measure %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1, ключ %2 включён</source>
        <translation>%1, %2 switch on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, ключ %2 выключен</source>
        <translation>%1, %2 switch off</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 (выход %2)</source>
        <translation>%1 (%2 output)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (обратная связь)</source>
        <translation>%1 (feedback)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (обратная связь АЦП1)</source>
        <translation>%1 (ADC1 feedback)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (управление ключом)</source>
        <translation>%1 (switch control)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (затвор %2)</source>
        <translation>%1 (gate of %2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../protocol/wiring_check.cpp" line="+74"/>
        <source>X2 вывод %1</source>
        <translation>X2 pin %1</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>X2 вывод %1, DD1 вывод %2, дорожка между ними</source>
        <translation>X2 pin %1, DD1 pin %2, the track between</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 высокий</source>
        <translation>%1 high</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 низкий</source>
        <translation>%1 low</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>соедините %1 с GND (X2 вывод 10); плата должна прочитать низкий уровень</source>
        <translation>connect %1 to GND (X2 pin 10); the board should read low</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>подайте около 5 V на %1; плата должна прочитать высокий уровень</source>
        <translation>apply about 5 V to %1; the board should read high</translation>
    </message>
    <message>
        <location filename="../protocol/bring_up_steps.h" line="+30"/>
        <source>Напряжение Vcc</source>
        <translation>Vcc voltage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Напряжение Vpp</source>
        <translation>Vpp voltage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ключ XVcc</source>
        <translation>XVcc switch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ключ XVpp</source>
        <translation>XVpp switch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Входы/выходы</source>
        <translation>Inputs/outputs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вход X1</source>
        <translation>Input X1</translation>
    </message>
    <message>
        <location filename="../protocol/comparison_lines.cpp" line="+17"/>
        <source>%1: прежде %2 (%3), теперь %4 (%5)%6: %7</source>
        <translation>%1: %2 (%3) then, %4 (%5) now%6: %7</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../protocol/report_html.cpp" line="+59"/>
        <source>сдвинулось</source>
        <translation>moved</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../protocol/report_html.cpp" line="+2"/>
        <source>оценка изменилась</source>
        <translation>verdict changed</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>сравнение с %1 (%2)</source>
        <translation>compared with %1 (%2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>отличие: %1</source>
        <translation>differs: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: только в этом отчёте</source>
        <translation>%1: only in this report</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, %2: только в прежнем отчёте</source>
        <translation>%1, %2: only in the earlier report</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>сравнение: сдвинулись %1, оценка изменилась %2, только прежде %3, только теперь %4</source>
        <translation>comparison: %1 moved, %2 verdict changed, %3 only earlier, %4 only now</translation>
    </message>
    <message>
        <location filename="../protocol/report_comparison.cpp" line="+85"/>
        <source>%1: прежде %2, теперь %3</source>
        <translation>%1: %2 then, %3 now</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>другая модель платы</source>
        <translation>another kind of board</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>другая прошивка</source>
        <translation>another firmware</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>другая версия программы</source>
        <translation>another program version</translation>
    </message>
    <message>
        <location filename="../protocol/report_html.cpp" line="+2"/>
        <source>не сравнивается</source>
        <translation>not compared</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>новый шаг</source>
        <translation>new step</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>точно</source>
        <translation>exact</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1, сборка %2</source>
        <translation>%1, built %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Код аппаратуры</source>
        <translation>Hardware id</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прошивка</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузчик</source>
        <translation>Boot loader</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Заметка</source>
        <translation>Note</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Мультиметр</source>
        <translation>Meter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, показания прочитаны программой</source>
        <translation>%1, read by the program</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Тест</source>
        <translation>Test</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+88"/>
        <source>Точка</source>
        <translation>Point</translation>
    </message>
    <message>
        <location line="-87"/>
        <source>Ожидается</source>
        <translation>Expected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Допуск</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Измерено</source>
        <translation>Measured</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+60"/>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="-59"/>
        <source>Прежде</source>
        <translation>Earlier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Разница</source>
        <translation>Difference</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изменение</source>
        <translation>Change</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Проверьте</source>
        <translation>Check</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 — %2, %3, Tolva Duzere %4; сдвинулись больше чем на половину допуска: %5, с другой оценкой: %6.</source>
        <translation>%1 — %2, %3, Tolva Duzere %4; %5 moved by more than half the tolerance, %6 with another verdict.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Сравнение с прежним отчётом</source>
        <translation>Compared with an earlier report</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Шаги, которые есть только в прежнем отчёте:</source>
        <translation>Steps only in the earlier report:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Подключение к компьютеру</source>
        <translation>Connection to the computer</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Проверка</source>
        <translation>Check</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+23"/>
        <source>Найдено</source>
        <translation>Found</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>Как исправить</source>
        <translation>Fix</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Монтаж: провод от входа X1</source>
        <translation>Wiring: the wire from input X1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сигнал</source>
        <translation>Signal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Оценка</source>
        <translation>Judgement</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>прочитано с мультиметра программой</source>
        <translation>read from the meter by the program</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Отчёт о наладке программатора Norvalis-Tolva</source>
        <translation>Norvalis-Tolva bring-up report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ru</source>
        <translation>en</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Шаги</source>
        <translation>Steps</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Допуски</source>
        <translation>Tolerances</translation>
    </message>
    <message>
        <location filename="../protocol/connection_doctor.cpp" line="+321"/>
        <source>%1 на %2</source>
        <translation>%1 at %2</translation>
    </message>
    <message>
        <location line="-294"/>
        <source>%1: владелец %2, группа %3, права %4, метка uaccess есть</source>
        <translation>%1: owner %2, group %3, mode %4, tagged uaccess</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: владелец %2, группа %3, права %4, метки uaccess нет</source>
        <translation>%1: owner %2, group %3, mode %4, not tagged uaccess</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>sudo usermod -aG %1 %2   # затем выйдите из сеанса и войдите снова</source>
        <translation>sudo usermod -aG %1 %2   # then log out and in again</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>установите пакет tolva-duzere (он несёт правило) или запишите правило сами:
sudo tee %1 &gt;/dev/null &lt;&lt;&apos;RULE&apos;</source>
        <translation>install the package tolva-duzere (it brings the rule), or write the rule by hand:
sudo tee %1 &gt;/dev/null &lt;&lt;&apos;RULE&apos;</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+215"/>
        <source>доступ к %1</source>
        <translation>access to %1</translation>
    </message>
    <message>
        <location line="-213"/>
        <source>этот пользователь может открыть %1</source>
        <translation>this user may open %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>узел %1 не принадлежит plugdev: ни одно правило udev не отдало его группе</source>
        <translation>the node of %1 is not plugdev&apos;s: no udev rule gave it to the group</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>узел принадлежит plugdev, а %1 не в plugdev</source>
        <translation>the node is plugdev&apos;s, and %1 is not in plugdev</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 добавлен в plugdev, но этот сеанс начат раньше</source>
        <translation>%1 was added to plugdev, but this session started before</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>выйдите из сеанса и войдите снова (или выполните: newgrp plugdev)</source>
        <translation>log out and in again (or run: newgrp plugdev)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>узел %1 не открывается этому пользователю, хотя принадлежит plugdev</source>
        <translation>the node of %1 refuses this user although it is plugdev&apos;s</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>микросхемой владеет драйвер ядра ftdi_sio; программа забирает её на время связи и возвращает</source>
        <translation>the kernel&apos;s ftdi_sio has the chip; the program takes it while connected and gives it back</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>последовательный порт микросхемы открыт другой программой; забрать микросхему значит оборвать её</source>
        <translation>another program has the chip&apos;s serial port open; taking the chip would cut it off</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>закройте программу, которая пользуется последовательным портом, и подключитесь снова</source>
        <translation>close the program that uses the serial port, then connect again</translation>
    </message>
    <message>
        <location line="+208"/>
        <source>устройство рядом с идентификаторами платы</source>
        <translation>device near the board&apos;s ids</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>у %1 производитель или изделие как у платы, но не оба</source>
        <translation>%1 has the board&apos;s vendor or product id but not both</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>если это плата, её микросхема USB не настроена на производителя 04D8 или 0403 и изделие FE6B; программа её не ищет</source>
        <translation>if it is the board, its USB chip was not set up with vendor 04D8 or 0403 and product FE6B; the program does not look for it</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+9"/>
        <source>плата на USB</source>
        <translation>board on USB</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>найдена %1</source>
        <translation>found %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>нет устройства USB с производителем 04D8 или 0403 и изделием FE6B</source>
        <translation>no USB device with vendor 04D8 or 0403 and product FE6B</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>подключите плату кабелем, который передаёт данные; концентратор без своего питания может не питать плату; затем повторите диагностику</source>
        <translation>plug the board in with a cable that carries data; a hub without a power supply of its own may not power the board; then run the doctor again</translation>
    </message>
    <message>
        <location line="-197"/>
        <source>правило udev %1</source>
        <translation>udev rule %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>номер %1: читается после того, как udev дал доступ пользователю за компьютером, так что его uaccess не действует</source>
        <translation>numbered %1: read after udev gave the seat&apos;s user access, so its uaccess has no effect</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>правило пакета</source>
        <translation>the package&apos;s rule</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>копия правила пакета</source>
        <translation>a copy of the package&apos;s rule</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>заменяет правило пакета и отличается от него</source>
        <translation>replaces the package&apos;s rule, and differs from it</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>называет плату и отличается от правила пакета</source>
        <translation>names the board, and differs from the package&apos;s rule</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>сравните его с %1 и удалите, если оно не нужно</source>
        <translation>compare it with %1 and remove it if it is not needed</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>udev не запущен: правила не применяются</source>
        <translation>udev is not running: no rule is applied</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>запускайте программу на самом компьютере, не в контейнере</source>
        <translation>run the program on the machine itself, not in a container</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>правило udev</source>
        <translation>udev rule</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ни одно правило udev не отдаёт узел платы группе или пользователю за компьютером</source>
        <translation>no udev rule gives the board&apos;s node to a group or the seat&apos;s user</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>группа %1</source>
        <translation>group %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 в группе %2</source>
        <translation>%1 is in %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>группы %1 нет</source>
        <translation>there is no group %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 не в группе %2</source>
        <translation>%1 is not in %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 добавлен в группу %2, но этот сеанс начат раньше</source>
        <translation>%1 was added to %2, but this session started before</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>выйдите из сеанса и войдите снова</source>
        <translation>log out and in again</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>группы</source>
        <translation>groups</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>root может открыть любое устройство</source>
        <translation>root may open every device</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../protocol/windows_connection_doctor.cpp" line="+315"/>
        <source>параллельные порты</source>
        <translation>parallel ports</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ядро не знает параллельных портов (или parport_pc не загружен)</source>
        <translation>the kernel knows no parallel port (or parport_pc is not loaded)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>параллельных портов в ядре: %1</source>
        <translation>parallel ports the kernel knows: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>ppdev не загружен: узла /dev/parport нет</source>
        <translation>ppdev is not loaded: no /dev/parport node</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>драйвер принтера lp</source>
        <translation>printer driver lp</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>драйвер принтера lp держит параллельные порты; программа не может занять порт</source>
        <translation>the printer driver lp holds the parallel ports; the program cannot claim one</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 не может открыть %2 (группа %3)</source>
        <translation>%1 may not open %2 (group %3)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>библиотеки USB</source>
        <translation>USB libraries</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>libusb %1, libftdi %2; платы на FTDI открываются через libftd2xx.so, затем libftdi</source>
        <translation>libusb %1, libftdi %2; FTDI-based boards are opened through libftd2xx.so, then libftdi</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>libusb %1, libftdi %2; платы на FTDI открываются через libftdi (libftd2xx.so нет)</source>
        <translation>libusb %1, libftdi %2; FTDI-based boards are opened through libftdi (no libftd2xx.so)</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>в порядке</source>
        <translation>ok</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>внимание</source>
        <translation>warning</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>неполадка</source>
        <translation>problem</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>не относится</source>
        <translation>not applicable</translation>
    </message>
    <message>
        <location filename="../protocol/windows_connection_doctor.cpp" line="-270"/>
        <source>установите драйвер D2XX фирмы FTDI (пакет CDM с https://ftdichip.com/drivers/d2xx-drivers/), затем подключите плату снова</source>
        <translation>install FTDI&apos;s D2XX driver (the CDM package from https://ftdichip.com/drivers/d2xx-drivers/), then plug the board in again</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>в Диспетчере устройств выберите плату, «Обновить драйвер» и укажите папку с INF-файлом драйвера платы</source>
        <translation>in Device Manager choose the board, &quot;Update driver&quot;, and point to the folder with the INF file of the board&apos;s driver</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>назначен драйвер %1, но программа не находит у платы интерфейса, который регистрирует драйвер платы</source>
        <translation>the driver %1 is bound, but the program finds no interface of the kind the board&apos;s driver registers</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>драйвер %1</source>
        <translation>driver of %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>назначен WinUSB: программа работает через winusb.dll</source>
        <translation>WinUSB is bound: the program works through winusb.dll</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>назначен драйвер конечных точек mchpusb: программа работает через его файлы \MCHP_EP1</source>
        <translation>the endpoint driver mchpusb is bound: the program works through its files \MCHP_EP1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>назначен драйвер FTDIBUS: программа работает через ftd2xx.dll или nvusb2.dll</source>
        <translation>the driver FTDIBUS is bound: the program works through ftd2xx.dll or nvusb2.dll</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Windows видит плату, но драйвер ей не назначен</source>
        <translation>Windows sees the board, but no driver is bound to it</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>плате назначен драйвер %1, через который программа с ней не работает</source>
        <translation>the board has the driver %1, through which the program cannot work with it</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>замените %1 на %2-битный %3</source>
        <translation>replace %1 with the %2-bit %3</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1: %2-битная, версия %3</source>
        <translation>%1: %2-bit, version %3</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 не библиотека Windows для этой программы: загрузчик её не примет</source>
        <translation>%1 is not a Windows library for this program: the loader will not take it</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 — %2-битная библиотека, а программа %3-битная: загрузчик её не примет</source>
        <translation>%1 is a %2-bit library and the program is %3-bit: the loader will not take it</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>нет ни рядом с программой, ни в системной папке; без параллельного порта она не нужна</source>
        <translation>neither beside the program nor in the system folder; not needed without a parallel port</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>нет ни рядом с программой, ни в системной папке: параллельные порты не откроются</source>
        <translation>neither beside the program nor in the system folder: the parallel ports will not open</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>положите %1-битный inpout32.dll в папку %2</source>
        <translation>put the %1-bit inpout32.dll into the folder %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>нет; её заменяет %1</source>
        <translation>not there; %1 stands in for it</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>нет; это копия ftd2xx.dll от изготовителя платы, нужна одна из двух</source>
        <translation>not there; it is the board maker&apos;s copy of ftd2xx.dll, and one of the two is needed</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>нет ни рядом с программой, ни в системной папке: платы на микросхеме FTDI не откроются</source>
        <translation>neither beside the program nor in the system folder: boards on an FTDI chip will not open</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>установите драйвер D2XX фирмы FTDI: он кладёт ftd2xx.dll в системную папку</source>
        <translation>install FTDI&apos;s D2XX driver: it puts ftd2xx.dll into the system folder</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>база %1; устройство порта открывается</source>
        <translation>base %1; the port device opens</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>база %1, но устройства %2 в системе нет</source>
        <translation>base %1, but the system has no device %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+25"/>
        <source>проверьте порт в Диспетчере устройств (Порты COM и LPT)</source>
        <translation>check the port in Device Manager (Ports (COM &amp; LPT))</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>база %1; порт открыт этой программой</source>
        <translation>base %1; open by this program</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>база %1; порт %2 занят другой программой</source>
        <translation>base %1; another program holds %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>закройте программу, которая пользуется портом; принтер на этом порту переназначьте на другой порт</source>
        <translation>close the program that uses the port; move a printer on this port to another port</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>база %1; устройство %2 не открывается (ошибка %3)</source>
        <translation>base %1; the device %2 does not open (error %3)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>система не знает параллельного порта с базой от 0x200</source>
        <translation>the system knows no parallel port with a base from 0x200 up</translation>
    </message>
    <message>
        <location filename="../protocol/probe_patterns.cpp" line="+113"/>
        <source>сигнал %1</source>
        <translation>signal %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>сигналы %1 и %2 вместе</source>
        <translation>signals %1 and %2 together</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>низкий уровень всё время</source>
        <translation>low all the time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>здесь ничего не управляется (обрыв, не логический сигнал или постоянный высокий уровень)</source>
        <translation>nothing driven here (open, not a logic signal, or held high)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>показания не повторяются: провод сдвигается или плохой контакт</source>
        <translation>the readings do not repeat: the wire is moving or the contact is poor</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>не распознано: больше двух сигналов вместе или сигнал через деталь</source>
        <translation>not recognised: more than two signals together, or a signal through a part</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Сигналы %1 и %2 соединены: проверьте пайку</source>
        <translation>Signals %1 and %2 are connected: check the soldering</translation>
    </message>
    <message>
        <location filename="../protocol/wiring_check.cpp" line="-39"/>
        <source>%1: найден %2, ожидался %3 — перепутан с %4?</source>
        <translation>%1: found %2, expected %3 — swapped with %4?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: найден %2, ожидался %3</source>
        <translation>%1: found %2, expected %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: сигналы %2 и %3 соединены: проверьте пайку</source>
        <translation>%1: signals %2 and %3 are connected: check the soldering</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: низкий уровень всё время, ожидался %2: замыкание на общий провод?</source>
        <translation>%1: low all the time, expected %2: shorted to ground?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: сигнал %2 не доходит: вывод не пропаян, обрыв дорожки или замыкание на питание</source>
        <translation>%1: the signal %2 does not arrive: a pin not soldered, a broken track, or a short to the supply</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: %2, ожидался %3</source>
        <translation>%1: %2, expected %3</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>X1 вывод %1</source>
        <translation>X1 pin %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>DD1 вывод %1</source>
        <translation>DD1 pin %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1: %2, как должно быть</source>
        <translation>%1: %2, as it should be</translation>
    </message>
    <message>
        <location filename="../protocol/meter_settle.cpp" line="+22"/>
        <source>ток</source>
        <translation>current</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>сопротивление</source>
        <translation>resistance</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>переменное напряжение</source>
        <translation>AC voltage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>другую величину</source>
        <translation>another quantity</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Мультиметр измеряет %1: переключите его на постоянное напряжение (V DC)</source>
        <translation>The meter measures %1: switch it to DC voltage (V DC)</translation>
    </message>
</context>
<context>
    <name>ResourceStrings</name>
    <message>
        <location filename="../app/translated_resource_strings.cpp" line="+12"/>
        <source>NVIO.DLL - Port %s is not available.</source>
        <translation>NVIO.DLL - Port %s is not available.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Can not link %s [%s]</source>
        <translation>Can not link %s [%s]</translation>
    </message>
</context>
<context>
    <name>TfAbout</name>
    <message>
        <location filename="../app/about_box.ui" line="+14"/>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Программа диагностики программатора Norvalis-Tolva</source>
        <translation>Norvalis-Tolva programmer diagnostics</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Версия:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Дата cборки:</source>
        <translation>Build date:</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TfTestPages</name>
    <message>
        <location filename="../app/test_pages.ui" line="+25"/>
        <location line="+224"/>
        <source>Напряжение Vcc:</source>
        <translation>Vcc voltage:</translation>
    </message>
    <message>
        <location line="-217"/>
        <location line="+224"/>
        <source>Напряжение Vcc</source>
        <translation>Vcc voltage</translation>
    </message>
    <message>
        <location line="-196"/>
        <location line="+112"/>
        <source>Напряжение обратной связи:</source>
        <translation>Feedback voltage:</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+258"/>
        <source>Напряжение Vpp:</source>
        <translation>Vpp voltage:</translation>
    </message>
    <message>
        <location line="-111"/>
        <source>Состояние ключа XVCC:</source>
        <translation>XVCC switch state:</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+146"/>
        <source>Выключен</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="-133"/>
        <location line="+146"/>
        <source>Включен</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="-134"/>
        <source>Напряжение XVCC/ADC1:</source>
        <translation>XVCC/ADC1 voltage:</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Напряжение Vpp</source>
        <translation>Vpp voltage</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Состояние ключа XVPP:</source>
        <translation>XVPP switch state:</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Тестируемый сигнал:</source>
        <translation>Signal under test:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Тестируемый сигнал</source>
        <translation>Signal under test</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Сигнал TXD</source>
        <translation>Signal TXD</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал MOSI/RXD</source>
        <translation>Signal MOSI/RXD</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал MISO</source>
        <translation>Signal MISO</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал SCK</source>
        <translation>Signal SCK</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал OSC</source>
        <translation>Signal OSC</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D0</source>
        <translation>Signal D0</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D1</source>
        <translation>Signal D1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D2/X2</source>
        <translation>Signal D2/X2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D3</source>
        <translation>Signal D3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D4</source>
        <translation>Signal D4</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D5</source>
        <translation>Signal D5</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D6</source>
        <translation>Signal D6</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D7</source>
        <translation>Signal D7</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Состояние на выходе:</source>
        <translation>Output state:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Низкий уровень</source>
        <translation>Low level</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Высокий уровень</source>
        <translation>High level</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Импульсы</source>
        <translation>Pulses</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Уровень на входе X1:</source>
        <translation>Level at input X1:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Уровень на входе X1</source>
        <translation>Level at input X1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Высокий</source>
        <translation>High</translation>
    </message>
</context>
<context>
    <name>TfTolvaDuzere</name>
    <message>
        <location filename="../app/main_window.ui" line="+14"/>
        <source>Tolva Duzere</source>
        <translation>Tolva Duzere</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Список тестов:</source>
        <translation>Test list:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Список тестов</source>
        <translation>Test list</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Напряжение Vcc</source>
        <translation>Vcc voltage</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Напряжение Vpp</source>
        <translation>Vpp voltage</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ключ XVcc</source>
        <translation>XVcc switch</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ключ XVpp</source>
        <translation>XVpp switch</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Входы/выходы</source>
        <translation>Inputs/outputs</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Вход X1</source>
        <translation>Input X1</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Тестирование</source>
        <translation>Testing</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Нет выполняющихся тестов</source>
        <translation>No test is running</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Инструкция</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <location line="+25"/>
        <location line="+21"/>
        <source>Принципиальная схема</source>
        <translation>Schematic</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+21"/>
        <source>Монтажная схема</source>
        <translation>Assembly drawing</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&amp;Действия</source>
        <translation>&amp;Actions</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Установить связь</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>&amp;Искать программатор</source>
        <translation>&amp;Find programmer</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Разорвать связь</source>
        <translation>&amp;Disconnect</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Мультиметр…</source>
        <translation>&amp;Meter…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Щуп X1…</source>
        <translation>&amp;X1 probe…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Пошаговая проверка…</source>
        <translation>&amp;Guided check…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Выполнить тест</source>
        <translation>&amp;Run test</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Остановить тест</source>
        <translation>&amp;Stop test</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Посетить сайт разработчика</source>
        <translation>&amp;Visit the maker&apos;s website</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Вы&amp;йти из программы</source>
        <translation>E&amp;xit the program</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>Установить связь</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Выйти</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location filename="../app/window_messages.cpp" line="+19"/>
        <source>Диагностика подключения…</source>
        <translation>Connection diagnosis…</translation>
    </message>
</context>
<context>
    <name>tolva::app::CheckSummaryDialog</name>
    <message>
        <location filename="../app/check_summary_dialog.cpp" line="+36"/>
        <source>Итог проверки</source>
        <translation>Check summary</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Отчёт не сохранён.</source>
        <translation>The report was not saved.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Отчёт сохранён: %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сохранить PDF…</source>
        <translation>Save PDF…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Открыть отчёт</source>
        <translation>Open the report</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Открыть папку</source>
        <translation>Open its folder</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>PDF сохранён: %1</source>
        <translation>PDF saved: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не удалось сохранить PDF: %1</source>
        <translation>Could not save the PDF: %1</translation>
    </message>
</context>
<context>
    <name>tolva::app::ConnectionDoctorDialog</name>
    <message>
        <location filename="../app/connection_doctor_dialog.cpp" line="+38"/>
        <source>Диагностика подключения</source>
        <translation>Connection diagnosis</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Что мешает найти или открыть плату на этом компьютере. Выберите строку, чтобы увидеть, как это исправить.</source>
        <translation>What keeps a board from being found or opened on this computer. Choose a row to see how to fix it.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Проверка</source>
        <translation>Check</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Найдено</source>
        <translation>Found</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Копировать исправление</source>
        <translation>Copy the fix</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Проверить снова</source>
        <translation>Check again</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Исправлять нечего.</source>
        <translation>Nothing to fix.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Исправление:</source>
        <translation>Fix:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Увидено: %1</source>
        <translation>Seen: %1</translation>
    </message>
</context>
<context>
    <name>tolva::app::GuidedCheckDialog</name>
    <message>
        <location filename="../app/guided_check_dialog.cpp" line="+51"/>
        <source>Пошаговая проверка</source>
        <translation>Guided check</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Выньте все микросхемы из разъёмов X1 и X2: на их выводы будет подано до 13 V.</source>
        <translation>Take every chip out of connectors X1 and X2: up to 13 V will reach their pins.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Тесты:</source>
        <translation>Tests:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Мультиметр…</source>
        <translation>Meter…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Когда проверка закончится или будет остановлена, программа спросит, куда сохранить отчёт (HTML и JSON); без ответа он сохранится в папку документов.</source>
        <translation>When the check ends or is stopped, the program asks where to save the report (HTML and JSON); without an answer it goes to the documents folder.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Принять</source>
        <translation>Accept</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пропустить</source>
        <translation>Skip</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Заметка в отчёт (необязательно)</source>
        <translation>Note for the report (optional)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сравнить с отчётом…</source>
        <translation>Compare with a report…</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Не удалось сравнить: %1</source>
        <translation>Cannot compare: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Сравнивается с %1 (%2)</source>
        <translation>Compared with %1 (%2)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 — шаг %2 из %3</source>
        <translation>%1 — step %2 of %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>; ожидается </source>
        <translation>; expected </translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Показание ещё не установилось: держите щуп на точке или введите значение.</source>
        <translation>The reading has not settled yet: hold the probe on the point, or type the value.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source> (мультиметр)</source>
        <translation> (meter)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Шаг %1: %2%3 — в допуске.</source>
        <translation>Step %1: %2%3 — within tolerance.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Шаг %1: %2%3 — вне допуска; проверьте %4.</source>
        <translation>Step %1: %2%3 — out of tolerance; check %4.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Мультиметр: %1. Напряжения будут прочитаны с него: достаточно держать щуп на точке.</source>
        <translation>Meter: %1. The voltages are read from it: just hold the probe on each point.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Мультиметр не подключён: измеренные значения вводятся вручную.</source>
        <translation>No meter connected: type the measured values.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>или введите значение</source>
        <translation>or type the value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>например, 4,98</source>
        <translation>for example, 4.98</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Мультиметр перестал отвечать: %1</source>
        <translation>The meter stopped answering: %1</translation>
    </message>
    <message>
        <location line="-103"/>
        <source>. Подайте уровень и нажмите «Принять»: плата сама прочитает вход X1.</source>
        <translation>. Apply the level and press «Accept»: the board reads input X1 itself.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Введите измеренное значение, например 4,98.</source>
        <translation>Type the measured value, for example 4.98.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Шаг %1 пропущен.</source>
        <translation>Step %1 skipped.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Остановить проверку? Плата вернётся в исходное состояние, отчёт сохранит сделанные измерения.</source>
        <translation>Stop the check? The board returns to idle; the report keeps the readings taken.</translation>
    </message>
</context>
<context>
    <name>tolva::app::GuidedMeterPanel</name>
    <message>
        <location filename="../app/guided_meter_panel.cpp" line="+15"/>
        <source>Держите щуп на точке: шаг оценится, когда показание установится.</source>
        <translation>Hold the probe on the point: the step is judged once the reading settles.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Показание мультиметра</source>
        <translation>The meter’s reading</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Показание установилось вне допуска. Если щуп не на той точке, переставьте его; иначе через несколько секунд шаг будет оценён так.</source>
        <translation>The reading settled outside the tolerance. If the probe is on the wrong point, move it; otherwise the step is judged on this reading in a few seconds.</translation>
    </message>
</context>
<context>
    <name>tolva::app::MeterDialog</name>
    <message>
        <location filename="../app/meter_dialog.cpp" line="-6"/>
        <source>перегрузка</source>
        <translation>overload</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 В ~</source>
        <translation>%1 V AC</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 А</source>
        <translation>%1 A</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 Ом</source>
        <translation>%1 Ω</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Мультиметр</source>
        <translation>Meter</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Драйвер и подключение, например scpi-dmm:conn=/dev/usbtmc0 или uni-t-ut61e:conn=/dev/ttyUSB0</source>
        <translation>The driver and the connection, for example scpi-dmm:conn=/dev/usbtmc0 or uni-t-ut61e:conn=/dev/ttyUSB0</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Мультиметр:</source>
        <translation>&amp;Meter:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Искать</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+66"/>
        <source>Подключить</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="-64"/>
        <source>Мультиметр не подключён</source>
        <translation>No meter connected</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Показание мультиметра</source>
        <translation>The meter’s reading</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>На USB мультиметры не найдены: укажите подключение (conn=)</source>
        <translation>No meter found on USB: name its connection (conn=)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Найдено мультиметров: %1</source>
        <translation>Meters found: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Мультиметр отключён</source>
        <translation>The meter is disconnected</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Мультиметр не читается: %1</source>
        <translation>The meter cannot be read: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Отключить</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>Мультиметр перестал отвечать: %1</source>
        <translation>The meter stopped answering: %1</translation>
    </message>
</context>
<context>
    <name>tolva::app::MeterFeed</name>
    <message>
        <location filename="../app/meter_feed.cpp" line="+39"/>
        <source>мультиметр испытательного стенда (%1)</source>
        <translation>test-bed meter (%1)</translation>
    </message>
</context>
<context>
    <name>tolva::app::MeterTrendStrip</name>
    <message>
        <location filename="../app/meter_trend_strip.cpp" line="+11"/>
        <source>Показания за последние полминуты</source>
        <translation>Readings of the last half minute</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>%1 В</source>
        <translation>%1 V</translation>
    </message>
</context>
<context>
    <name>tolva::app::TfTolvaDuzere</name>
    <message>
        <location filename="../app/guided_check.cpp" line="+180"/>
        <source>Сравнить с отчётом</source>
        <translation>Compare with a report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отчёт JSON (*.json)</source>
        <translation>JSON report (*.json)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Сохранить PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Сохранить отчёт</source>
        <translation>Save the report</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Заменить файлы отчёта?
%1</source>
        <translation>Replace the report&apos;s files?
%1</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="+110"/>
        <source>Диагностика подключения…</source>
        <translation>Connection diagnosis…</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Плата не найдена: почему?</source>
        <translation>No board found: why?</translation>
    </message>
</context>
<context>
    <name>tolva::app::WiringCheckPanel</name>
    <message>
        <location filename="../app/wiring_check_panel.cpp" line="+21"/>
        <source>Коснитесь этой точки проводом: она оценится сама, как только провод встанет на неё. Если под проводом ничего нет (обрыв), нажмите «Оценить сейчас».</source>
        <translation>Touch this point with the wire: it is judged by itself as soon as the wire rests on it. If nothing is under the wire (an open contact), press “Judge now”.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Оценка предыдущей точки</source>
        <translation>Judgement of the point before</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Оценить сейчас</source>
        <translation>Judge now</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Пропустить</source>
        <translation>Skip</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Точка %1 из %2: %3 — %4</source>
        <translation>Point %1 of %2: %3 — %4</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Верно: %1</source>
        <translation>Right: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка: %1</source>
        <translation>Wrong: %1</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Пропущено: %1</source>
        <translation>Skipped: %1</translation>
    </message>
</context>
<context>
    <name>tolva::app::X1ProbeDialog</name>
    <message>
        <location filename="../app/x1_probe_dialog.cpp" line="+27"/>
        <source>Щуп X1</source>
        <translation>X1 probe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Соедините проводом вход X1 (разъём X2, вывод 9) с точкой платы, которую хотите опознать. Провод ставится только на логические точки: никогда не касайтесь им точек Vpp и XVpp — больше 7&#xa0;В на X1 сбрасывает процессор. Источники питания и ключи остаются выключены.</source>
        <translation>Connect input X1 (connector X2, pin 9) by a wire to the point of the board you want to identify. The wire goes on logic points only: never touch the Vpp and XVpp points with it, since more than 7&#xa0;V at X1 resets the processor. The supplies and switches stay off.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Щуп не запущен</source>
        <translation>The probe is not running</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Что под проводом от X1</source>
        <translation>What the wire from X1 touches</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Соединённые сигналы</source>
        <translation>Signals wired together</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Проверить монтаж</source>
        <translation>Check the wiring</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Все выводы всех сигналов по очереди: X2, X1, процессор; отчёт сохраняется</source>
        <translation>Every contact of every signal in turn: X2, X1, the processor; the report is saved</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Щуп смотрит…</source>
        <translation>The probe is looking…</translation>
    </message>
</context>
</TS>
